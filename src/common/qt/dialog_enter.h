#pragma once

#include <functional>
#include <vector>

class QDialog;
class QPushButton;
class QWidget;

namespace presslane {

// A control whose Enter means something of its own in a dialog (a box whose Enter saves, a list
// whose Enter opens the chosen row). `answer` runs for Enter in the control or in a widget inside
// it; without one, the control has answered Enter itself (an editable combo box choosing its
// item) and nothing more happens.
struct EnterAnswer {
    QWidget* control;
    std::function<void()> answer;
};

// Makes `button` the dialog's default: it carries the default mark (and the default state on the
// accessibility bus) and Enter presses it wherever nothing else answers Enter. A focused push
// button takes Enter itself (and the mark while it has the focus), and Enter in one of `answers`'
// controls runs that answer alone, so that one Enter never acts twice. Esc stays the dialog's
// cancel. Call once all of the dialog's buttons are built.
void set_default_button(QDialog* dialog, QPushButton* button,
                        std::vector<EnterAnswer> answers = {});

}  // namespace presslane
