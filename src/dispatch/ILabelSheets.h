#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// The catalogue of mailing-label sheets as the new-dispatch wizard sees it: the
// sheets in catalogue order (a sheet's id is its position, from 1), the current
// sheet with its description and layout, and the definition of a new sheet.
class ILabelSheets {
public:
    // One sheet's geometry, in millimetres.
    struct Layout {
        double paperWidth = 210, paperHeight = 297;
        int columns = 1, rows = 1;
        double labelWidth = 0, labelHeight = 0;
        double topMargin = 0, leftMargin = 0;
        double horizontalPitch = 0, verticalPitch = 0; // from one label's edge to the next one's
    };

    virtual ~ILabelSheets() = default;
    // One line per sheet: its name, then its printer type in parentheses.
    virtual QStringList ListItems() const = 0;
    // position counts from 1; a position outside the catalogue changes nothing.
    virtual void SetCurrentLabel(int position) = 0;
    virtual int CurrentPosition() const = 0;
    virtual QString CurrentName() const = 0;
    // The current sheet's description in rich-label markup.
    virtual QString Info() const = 0;
    virtual Layout CurrentLayout() const = 0;
    // Whether NewLabel can define sheets at all.
    virtual bool CanDefineNew() const = 0;
    // Asks the user for a new sheet; True when one was stored and made current.
    virtual bool NewLabel() = 0;
};

// Where the catalogue comes from: the label-sheet database registers itself; until
// then a small built-in catalogue answers.
namespace GLabelSheets {
void setSource(std::shared_ptr<ILabelSheets> sheets);
std::shared_ptr<ILabelSheets> Current();
} // namespace GLabelSheets
