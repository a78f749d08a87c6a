#include "ui/foundation/FrameworkSteps.h"

#include <algorithm>

std::vector<CQXVPFrameworkSteps::Entry>& CQXVPFrameworkSteps::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

void CQXVPFrameworkSteps::Register(QXVStepRun run, int place, Step step) {
    std::vector<Entry>& entries = Entries();
    // Equal places keep the order they were registered in.
    const auto after = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) {
        return entry.run == run && entry.place > place;
    });
    entries.insert(after, Entry{run, place, step});
}

void CQXVPFrameworkSteps::Run(QXVStepRun run) {
    // A step may not register another: the list stays as it is while it runs.
    for (const Entry& entry : Entries())
        if (entry.run == run)
            entry.step();
}
