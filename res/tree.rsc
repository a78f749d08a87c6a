// The search area tree's images, drawn by tools/tree-images.py: node kinds and check boxes.
133 BITMAP "tree-nodes.bmp"
134 BITMAP "tree-states.bmp"

// The network tree's pop-up menu.
MENU 187
    POPUP "Tree"
        MENUITEM "Invert Selection"  32819
    END
END
