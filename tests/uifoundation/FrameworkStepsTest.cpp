// The steps the folders above the foundation register as the program starts: a run takes its own
// steps by place, whatever order the registrations came in.

#include "ui/foundation/FrameworkSteps.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>

namespace {

std::string& Trace() {
    static std::string trace;
    return trace;
}

void First() {
    Trace() += '1';
}
void Second() {
    Trace() += '2';
}
void SecondAgain() {
    Trace() += 'b';
}
void Third() {
    Trace() += '3';
}
void Elsewhere() {
    Trace() += 'x';
}

// Registered out of their order, as the folders' installs may come in any order; once, however often
// the test runs.
void RegisterOutOfOrder() {
    CQXVPFrameworkSteps::Register(QXVStepRun::FontsChanged, 30, &Third);
    CQXVPFrameworkSteps::Register(QXVStepRun::FontsChanged, 20, &Second);
    CQXVPFrameworkSteps::Register(QXVStepRun::LookChanged, 10, &Elsewhere);
    CQXVPFrameworkSteps::Register(QXVStepRun::FontsChanged, 10, &First);
    CQXVPFrameworkSteps::Register(QXVStepRun::FontsChanged, 20, &SecondAgain);
}

TEST(FrameworkStepsTest, ARunTakesItsOwnStepsByPlaceAndEqualPlacesInTheOrderTheyCame) {
    static std::once_flag registered;
    std::call_once(registered, &RegisterOutOfOrder);
    Trace().clear();
    CQXVPFrameworkSteps::Run(QXVStepRun::FontsChanged);
    EXPECT_EQ(Trace(), "12b3");

    Trace().clear();
    CQXVPFrameworkSteps::Run(QXVStepRun::LookChanged);
    EXPECT_EQ(Trace(), "x");
}

} // namespace
