#pragma once

#include "model/Clock.h"
#include "model/PackedDate.h"
#include "platform/gui/ScreenClass.h"
#include "support/PlannerObjects.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

inline const PackedDate kDialogToday = MakeDate(2024, 5, 15); // a Wednesday

// Fixes today and the screen class (the parameter: large or small) and gives
// the planner's objects; undoes both afterwards.
class DialogTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        Clock::SetToday(kDialogToday);
        ScreenClass::Force(GetParam());
        objects = std::make_unique<PlannerObjects>(GetParam());
    }
    void TearDown() override
    {
        objects.reset();
        ScreenClass::Reset();
        Clock::SetToday(0);
    }

    bool Large() const { return GetParam(); }
    ScriptedPrompts& Prompts() { return objects->prompts; }
    // Delivers the posted reports of the controls.
    static void RunPosted() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

    std::unique_ptr<PlannerObjects> objects;
};

inline std::string ScreenName(const testing::TestParamInfo<bool>& info)
{
    return info.param ? "Large" : "Small";
}

#define INSTANTIATE_FOR_BOTH_SCREENS(Fixture) \
    INSTANTIATE_TEST_SUITE_P(Screens, Fixture, ::testing::Bool(), ScreenName)
