#pragma once

#include "model/CalendarStore.h"
#include "platform/gui/ScreenClass.h"
#include "support/PlannerObjects.h"

#include <QSettings>
#include <gtest/gtest.h>

#include <memory>
#include <string>

// The planner's objects for a widget test in one screen class (the test's
// parameter: true for the large one), with the default categories (0
// General, 1 Work, 2 Personal) and nothing left in the stored settings.
class PlannerFixture : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        ScreenClass::Force(GetParam());
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Corvane Software"),
                  QStringLiteral("Orbelin Planner"))
            .clear();
        objects = std::make_unique<PlannerObjects>(GetParam());
        objects->store.ResetToDefaults();
    }
    void TearDown() override
    {
        objects.reset();
        ScreenClass::Reset();
    }

    CalendarStore& Store() { return objects->store; }
    ScriptedPrompts& Prompts() { return objects->prompts; }

    std::unique_ptr<PlannerObjects> objects;
};

// Names the instances of a PlannerFixture test after the screen class.
inline std::string ScreenClassName(const ::testing::TestParamInfo<bool>& info)
{
    return info.param ? "Large" : "Small";
}
