#pragma once
// The captions the editor window gives its title's parts, its controls, the shared menus and
// its toolbar in the chosen language: one table each, every row a name, a text id and the
// English text.

#include <QList>

namespace KOVRINEditorCaptions
{

struct Caption {
    const char *name;
    int id;
    const char *english;
};

// The go-to-line label and the code explorer's heading.
const QList<Caption> &controls();
// Menu items, menu by menu in menu order.
const QList<Caption> &menuItems();
// Toolbar buttons in toolbar order; the circuit button keeps its built-in caption.
const QList<Caption> &buttons();
// The OEM edition's items, each captioned from the OEM file by "[key]".
const QList<Caption> &oemItems();

} // namespace KOVRINEditorCaptions
