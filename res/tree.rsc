// The search area tree's images, drawn by tools/tree-images.py: node kinds and check boxes.
133 BITMAP "tree-nodes.bmp"
134 BITMAP "tree-states.bmp"
