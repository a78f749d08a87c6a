#pragma once
// One picture of a look: captions, a docked toolbar with buttons in every state, a menu with its
// shadow, tabs, a tasks-pane group, a header, an auto-hide button, a slider, a status bar with a
// progress pane and every glyph in its five colours, drawn through the look's operations the way
// the bars and panes will call them.

#include "platform/gdi/DC.h"

class CQXVPVisualManager;

namespace looktest {

constexpr int kGalleryWidth = 560;
constexpr int kGalleryHeight = 400;

// Where the gallery puts a few things a test checks.
struct GalleryPlaces {
    CRect activeCaption;
    CRect hotButton;
    CRect progress;
    CRect menu;
};

GalleryPlaces PaintGallery(CQXVPVisualManager& look, CDC& dc);

} // namespace looktest
