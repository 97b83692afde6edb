#pragma once

#include <cstdint>

namespace presslane {

// What the window both update programs show reports to its controller: its first showing, its two
// buttons, its close box and the events of its download control. Both update controllers answer
// them.
class DownloadEvents {
public:
    // The window is shown for the first time: the controller starts its work.
    virtual void window_shown() = 0;
    virtual void start_update() = 0;
    virtual void cancel() = 0;
    // The close box, or Escape.
    virtual void unload() = 0;
    virtual void download_progress(std::int32_t received, std::int32_t file_size) = 0;
    virtual void download_complete(std::int32_t file_size) = 0;
    virtual void download_error(std::int16_t code) = 0;

protected:
    ~DownloadEvents() = default;
};

}  // namespace presslane
