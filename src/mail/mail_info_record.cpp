/*
 * Reads and writes the mail info file's single line, whose fields 1 to 3 hold the recipient, the
 * sender's name and the sender's e-mail.
 */
#include "mail/mail_info_record.h"

#include "common/record_file.h"
#include "common/record_files.h"

namespace presslane {

MailInfoFile::MailInfoFile(const std::filesystem::path& app_folder)
    : path_(app_folder / record_files::kMailInfo) {}

MailInfoRecord MailInfoFile::read() const {
    const Record fields = split_fields(RecordFile(path_).first_line());
    return {field(fields, 1), field(fields, 2), field(fields, 3)};
}

bool MailInfoFile::write(const MailInfoRecord& record) const {
    return RecordFile(path_).rewrite({{record.recipient, record.sender_name, record.sender_email}});
}

}  // namespace presslane
