#pragma once

#include <QString>

// The check-box tree of the new-dispatch wizard as the edition fills it: nodes
// added under a parent named by its key, each standing for a career-log entry
// (field tag, occurrence) or, with (0, 0), for a group.
class ISelectionTree {
public:
    struct Node {
        QString parentKey; // "" adds a top node
        QString key;       // "" for a node nobody looks up; unique otherwise
        QString text;
        QString image;
        QString expandedImage; // "" keeps the image when expanded
        int fieldTag = 0;
        int occurrence = 0;
        bool bold = false;
        bool expanded = false;
    };

    virtual ~ISelectionTree() = default;
    // False when the parent key names no node or the key is taken; nothing is added then.
    virtual bool addNode(const Node& node) = 0;
};
