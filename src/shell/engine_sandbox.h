#pragma once

#include <string>
#include <vector>

namespace presslane {

// The web engine keeps each page in a sandbox. It does not start as root with the sandbox on: it
// ends the whole process the moment it starts, before any window. The program asks first, and
// tells root why instead; it never turns the sandbox off by itself.

// What the engine reads at its start to decide on its sandbox.
struct EngineStart {
    bool root = false;
    // QTWEBENGINE_DISABLE_SANDBOX is set (to any value, as the engine reads it).
    bool sandbox_disabled = false;
    // QTWEBENGINE_CHROMIUM_FLAGS when set; the engine then reads its switches from there only.
    bool flags_set = false;
    std::string flags;
    // The program's own arguments, after its name: the engine's switches when no flags are set.
    std::vector<std::string> arguments;
};

// True when the engine would refuse to start: root, with the sandbox neither disabled nor given
// up by the engine's "--no-sandbox" switch.
bool engine_refuses_root(const EngineStart& start);

// The message box root gets instead of a silent exit.
inline constexpr const char* kRootRefusedTitle = "프레스레인 - 관리자 계정";
inline constexpr const char* kRootRefusedText =
    "프레스레인은 관리자(root) 계정으로는 실행되지 않습니다.\n\n"
    "프레스레인 안의 웹 브라우저는 웹 페이지를 샌드박스(격리된 공간)에 가두어 보여 주는데, "
    "이 보호 장치는 root 권한에서 동작하지 않습니다. 보호 장치 없이 root 권한으로 웹 페이지를 "
    "여는 것은 위험하므로 프레스레인을 시작하지 않았습니다.\n\n"
    "일반 사용자 계정으로 로그인한 뒤 메뉴에서 프레스레인을 실행해 주세요. 기록(설정, 스크랩, "
    "북마크)은 계정마다 따로 저장됩니다.\n"
    "보호 장치 없이 실행해야만 하는 경우에는 위험을 알고서 환경 변수 "
    "QTWEBENGINE_DISABLE_SANDBOX=1 을 직접 설정하고 실행하세요.";

}  // namespace presslane
