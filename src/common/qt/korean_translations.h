#pragma once

namespace presslane {

// Qt's own Korean translations, so that the standard buttons and dialogs (확인, 예, 아니요, 취소)
// and the web engine's texts read Korean whatever the system's language. They are looked up in the
// "translations" folder beside the program (where a Windows installation carries them, merged
// into qt_ko.qm), then in Qt's translations folder (qtbase_ko.qm, qtwebengine_ko.qm). A file that
// is not there is skipped; nothing else changes.
void install_korean_translations();

}  // namespace presslane
