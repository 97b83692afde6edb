/*
 * Tests the control lists declared from one X-macro name list: each control is reached through its
 * enum value, and each value gives back its name as text. Gathering controls from a window that
 * lacks any listed control throws MissingControl, naming that control.
 */
#include "common/controls.h"

#include <gtest/gtest.h>

#include "fakes/fake_controls.h"

namespace presslane {
namespace {

// Each name is listed once, and the macro builds both the enum values and the text name() returns.
#define SAMPLE_CONTROLS(X) X(SampleDialog) X(NameBox) X(OkButton)
PRESSLANE_DECLARE_CONTROLS(SampleControl, SAMPLE_CONTROLS)

TEST(Controls, ReachEachControlByItsEnumValue) {
    FakeControls<SampleControl> window;
    window[SampleControl::NameBox].text = "typed";
    EXPECT_EQ(window.controls[SampleControl::NameBox].caption(), "typed");
    window.controls[SampleControl::OkButton].set_tooltip("tip");
    EXPECT_EQ(window[SampleControl::OkButton].tip, "tip");
    EXPECT_EQ(Controls<SampleControl>::name(SampleControl::SampleDialog), "SampleDialog");
}

// The set holds two of the three controls, so building Controls must throw and name the missing
// one.
TEST(Controls, AWindowWithoutOneOfThemFailsWhenTheyAreGathered) {
    FakeControl form, command;
    ControlSet built;
    built.add(SampleControl::SampleDialog, form);
    built.add(SampleControl::OkButton, command);
    try {
        Controls<SampleControl> controls(built);
        FAIL() << "gathered controls from a window without NameBox";
    } catch (const MissingControl& e) {
        EXPECT_STREQ(e.what(), "the window has no control named NameBox");
    }
}

}  // namespace
}  // namespace presslane
