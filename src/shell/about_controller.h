#pragma once

#include <functional>
#include <string>

#include "shell/about_controls.h"

namespace presslane {

// The about window: the program's name and version, the freeware and contact notice,
// the upgrade history, the thanks list and the terms of use. Built anew for every opening.
class AboutController {
public:
    static constexpr const char* kCaption = "프레스레인 프로그램 정보";
    // The packaged-updates line of an installed copy, which does not update itself.
    static constexpr const char* kPackagedUpdates =
        "업데이트는 시스템의 패키지 관리자(apt)를 통해 제공됩니다.";

    // version: the program version ("4.47"); close: closes and destroys the window; installed:
    // the copy was installed by a system package (PackagedUpdatesLabel says where its updates come
    // from; it is hidden otherwise).
    AboutController(Controls<AboutControl> controls, std::string version, std::string home_page,
                    std::function<void()> close, bool installed = false);

    // Fills the controls as the window opens.
    void load();
    // The OK button: closes the window.
    void close();

    // The three text boxes' contents, lines ended by CR LF.
    static std::string upgrade_history();
    static std::string terms_of_use();

private:
    void set(AboutControl control, const std::string& text);

    Controls<AboutControl> controls_;
    std::string version_;
    std::string home_page_;
    std::function<void()> close_;
    bool installed_;
};

}  // namespace presslane
