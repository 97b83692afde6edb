#pragma once

#include <filesystem>
#include <string>

namespace presslane {

// The one line of "info.res": what was last typed into article mail.
struct MailInfoRecord {
    std::string recipient;
    std::string sender_name;
    std::string sender_email;

    bool operator==(const MailInfoRecord&) const = default;
};

// The mail info file's one reader and writer.
class MailInfoFile {
public:
    explicit MailInfoFile(const std::filesystem::path& app_folder);

    // The first line; missing fields (or no file) read as "".
    MailInfoRecord read() const;
    // Replaces the file with this one line; false, with the file as it was, when it cannot be
    // written.
    bool write(const MailInfoRecord& record) const;

private:
    std::filesystem::path path_;
};

}  // namespace presslane
