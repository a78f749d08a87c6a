// The steps the folders above the foundation register as the program starts: a run takes its own
// steps by place, whatever order the registrations came in.

#include "ui/foundation/FrameworkSteps.h"

#include <gtest/gtest.h>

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

// Registered out of their order, as the initialisers of several sources run in no known order.
const QXVStepRegistration third{QXVStepRun::FontsChanged, 30, &Third};
const QXVStepRegistration second{QXVStepRun::FontsChanged, 20, &Second};
const QXVStepRegistration otherRun{QXVStepRun::LookChanged, 10, &Elsewhere};
const QXVStepRegistration first{QXVStepRun::FontsChanged, 10, &First};
const QXVStepRegistration secondAgain{QXVStepRun::FontsChanged, 20, &SecondAgain};

TEST(FrameworkStepsTest, ARunTakesItsOwnStepsByPlaceAndEqualPlacesInTheOrderTheyCame) {
    Trace().clear();
    CQXVPFrameworkSteps::Run(QXVStepRun::FontsChanged);
    EXPECT_EQ(Trace(), "12b3");

    Trace().clear();
    CQXVPFrameworkSteps::Run(QXVStepRun::LookChanged);
    EXPECT_EQ(Trace(), "x");
}

} // namespace
