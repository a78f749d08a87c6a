#include "ui/foundation/LookSubjects.h"

// The popup menu does not answer for itself yet: every menu reads as one dropped from no button.

QXVPopupMenuFacts PopupMenuFactsOf(const CQXVPPopupMenu*) {
    return {};
}
