/*
 * Builds three modal dialogs, for paragraph settings, table cell borders and shading, and fonts,
 * and turns style names into Spanish for the last. The paragraph and cell editors share one
 * pattern: widgets are loaded from the caller's struct, run() gives the answer, and only an
 * accepted dialog writes the values back. Lengths are held in twips and edited in centimetres or
 * points, so each field is converted on the way in and again on the way out. The font dialog
 * instead keeps a running style and size that its lists update through signals, and its sample box
 * holds the font that is finally returned.
 */
#include "wordproc/WpDialogs.h"

#include "core/GString.h"
#include "services/GModalHook.h"
#include "services/GOwnerWindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace WpDialogs {

namespace {

// An inch is 1440 twips and 2.54 cm, so a centimetre is about 566.93 twips.
constexpr double TwipsPerCm = 1440.0 / 2.54;

// Two decimals make the smallest step 0.01 cm, about 5.7 twips, so 570 twips is shown as 1.01. The
// range is set before the value because a spin box clamps to its current range, and the default
// one would turn a negative indent into 0.
QDoubleSpinBox* centimetres(double twips, double minimum)
{
    auto* box = new QDoubleSpinBox;
    box->setDecimals(2);
    box->setSingleStep(0.25);
    box->setRange(minimum, 30.0);
    box->setValue(twips / TwipsPerCm);
    return box;
}

// A point is 20 twips. Fractions are rounded to whole points, so 250 twips (12.5) is shown as 13,
// and anything above 4000 twips is held at 200.
QSpinBox* points(int twips)
{
    auto* box = new QSpinBox;
    box->setRange(0, 200);
    box->setValue(int(std::lround(twips / 20.0)));
    return box;
}

// The box has no parent here; the caller's layout hands it to the dialog. Its signals end the
// dialog as accepted or rejected, which is the result run() and chooseFont() test.
QDialogButtonBox* buttons(QDialog* dialog)
{
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    box->button(QDialogButtonBox::Ok)->setText(GString::rcString(5005));
    box->button(QDialogButtonBox::Cancel)->setText(GString::rcString(5002));
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

// An invalid colour is painted white, so the swatch alone doesn't tell "none" from white; in the
// cell dialog the check box does.
void paintSwatch(QPushButton* button, const QColor& color)
{
    QPixmap swatch(28, 14);
    swatch.fill(color.isValid() ? color : QColor(Qt::white));
    button->setIcon(QIcon(swatch));
}

// Shows the dialog unless a test answers for it.
bool run(QDialog& dialog, const QString& kind)
{
    // Zero is QDialog::Rejected, so an interception that leaves the answer untouched counts as
    // Cancel.
    int answer = 0;
    if (GModalHook::intercept(GModalHook::Request{kind, dialog.windowTitle(), QString()}, answer))
        return answer == QDialog::Accepted;
    return GOwnerWindow::exec(dialog) == QDialog::Accepted;
}

} // namespace

// A face's style as a Spanish font window names it: fonts name their styles in
// English ("Bold Oblique", "Book").
QString spanishStyleName(const QString& style)
{
    struct Word { const char* english; const char* spanish; };
    // Keys must be lower case and a single word, because the lookup compares them with one lowered
    // part of the style name.
    static const Word words[] = {
        {"regular", "Normal"}, {"book", "Normal"}, {"normal", "Normal"}, {"roman", "Normal"},
        {"plain", "Normal"}, {"bold", "Negrita"}, {"italic", "Cursiva"}, {"oblique", "Cursiva"},
        {"slanted", "Cursiva"}, {"light", "Fina"}, {"extralight", "Extrafina"}, {"ultralight", "Extrafina"},
        {"thin", "Delgada"}, {"medium", "Media"}, {"semibold", "Seminegrita"}, {"demibold", "Seminegrita"},
        {"demi", "Seminegrita"}, {"extrabold", "Extranegrita"}, {"ultrabold", "Extranegrita"},
        {"black", "Negra"}, {"heavy", "Negra"}, {"condensed", "Estrecha"}, {"narrow", "Estrecha"},
        {"semicondensed", "Semiestrecha"}, {"extended", "Ancha"}, {"expanded", "Ancha"},
    };
    QStringList spanish;
    // Spaces, underscores and hyphens all separate words, so "Bold-Italic" and "Bold Italic" read
    // the same.
    for (QString part : style.split(QRegularExpression(QStringLiteral("[\\s_-]+")), Qt::SkipEmptyParts)) {
        const QString key = part.toLower();
        const auto word = std::find_if(std::begin(words), std::end(words),
                                       [&](const Word& w) { return key == QLatin1String(w.english); });
        // A word missing from the table is kept as the font wrote it.
        spanish << (word != std::end(words) ? QString::fromUtf8(word->spanish) : part);
    }
    // "Normal" only stands alone: "Bold Regular" is "Negrita".
    if (spanish.size() > 1)
        spanish.removeAll(QStringLiteral("Normal"));
    // Reached with an empty style name, or when every word meant "Normal", as in "Book Regular".
    if (spanish.isEmpty())
        return QStringLiteral("Normal");
    // Weight before slant, as the Spanish window reads: "Negrita cursiva".
    const auto cursiva = spanish.indexOf(QStringLiteral("Cursiva"));
    // "Italic Bold" gives Cursiva, Negrita and is swapped here; "Bold Oblique" already has the
    // slant last and stays as it is.
    if (cursiva >= 0 && cursiva + 1 < spanish.size())
        spanish.move(cursiva, spanish.size() - 1);
    QString joined = spanish.join(QLatin1Char(' '));
    // Only the first letter keeps its case: "Negrita Cursiva" becomes "Negrita cursiva".
    return joined.left(1) + joined.mid(1).toLower();
}


// Loads the fields from values and writes them back only on acceptance; on Cancel the struct is
// untouched and the result is false.
bool editParagraph(QWidget* parent, Paragraph& values)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(GString::rcString(46101));
    auto* form = new QFormLayout;
    auto* alignment = new QComboBox;
    // The strings are added in id order, so the combo index 0 to 3 is itself the stored alignment
    // value.
    for (int id = 46103; id <= 46106; ++id)
        alignment->addItem(GString::rcString(id));
    // An index outside the list would leave the combo with no selection, and currentIndex() would
    // then store -1.
    alignment->setCurrentIndex(std::clamp(values.alignment, 0, 3));
    auto* left = centimetres(values.leftIndent, 0);
    auto* right = centimetres(values.rightIndent, 0);
    // The first line may start to the left of the paragraph's indent, so this field alone accepts
    // negative values.
    auto* first = centimetres(values.firstIndent, -30);
    auto* before = points(values.spaceBefore);
    auto* after = points(values.spaceAfter);
    auto* spacing = new QSpinBox;
    // A stored spacing outside 50 to 400 is clamped when loaded, so accepting the dialog stores
    // the clamped figure.
    spacing->setRange(50, 400);
    spacing->setSingleStep(10);
    spacing->setValue(values.lineSpacing);
    form->addRow(GString::rcString(46102), alignment);
    form->addRow(GString::rcString(46107), left);
    form->addRow(GString::rcString(46108), right);
    form->addRow(GString::rcString(46109), first);
    form->addRow(GString::rcString(46110), before);
    form->addRow(GString::rcString(46111), after);
    form->addRow(GString::rcString(46112), spacing);
    // Installing the layout on the dialog makes it the parent of all the fields, so they live
    // until this function returns and can still be read after run().
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons(&dialog));
    if (!run(dialog, QStringLiteral("TxTextControl.paragraphDialog")))
        return false;
    values.alignment = alignment->currentIndex();
    // Rounds to the nearest twip: 1.25 cm is 708.66 and is stored as 709.
    values.leftIndent = int(std::lround(left->value() * TwipsPerCm));
    values.rightIndent = int(std::lround(right->value() * TwipsPerCm));
    values.firstIndent = int(std::lround(first->value() * TwipsPerCm));
    values.spaceBefore = before->value() * 20;
    values.spaceAfter = after->value() * 20;
    values.lineSpacing = spacing->value();
    return true;
}

// Edits the border width, border colour and shading. As with paragraphs, values changes only when
// the dialog is accepted.
bool editCells(QWidget* parent, Cells& values)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(GString::rcString(46120));
    auto* form = new QFormLayout;
    auto* width = new QDoubleSpinBox;
    width->setRange(0, 6);
    width->setSingleStep(0.25);
    // Twips to points: 10 twips show as 0.5. Every whole twip is a multiple of 0.05, so two
    // decimals lose nothing within the 0 to 6 range.
    width->setValue(values.borderWidth / 20.0);
    // Working copies that the button handlers change by reference. The dialog runs inside this
    // function, so they outlive every click, and Cancel simply drops them.
    QColor border = values.borderColor;
    QColor shading = values.shading;
    auto* borderButton = new QPushButton(GString::rcString(46125));
    paintSwatch(borderButton, border);
    QObject::connect(borderButton, &QPushButton::clicked, &dialog, [&] {
        const QColor c = QColorDialog::getColor(border, &dialog);
        // A cancelled colour picker returns an invalid colour; the earlier choice then stands.
        if (c.isValid()) {
            border = c;
            paintSwatch(borderButton, border);
        }
    });
    auto* shadingButton = new QPushButton(GString::rcString(46125));
    paintSwatch(shadingButton, shading);
    auto* noShading = new QCheckBox(GString::rcString(46124));
    // An invalid shading colour is how the struct says the cells have none.
    noShading->setChecked(!shading.isValid());
    QObject::connect(shadingButton, &QPushButton::clicked, &dialog, [&] {
        const QColor c = QColorDialog::getColor(shading.isValid() ? shading : QColor(Qt::white), &dialog);
        if (c.isValid()) {
            shading = c;
            // Picking a colour implies wanting shading, so the tick is removed; otherwise it would
            // override the pick on acceptance.
            noShading->setChecked(false);
            paintSwatch(shadingButton, shading);
        }
    });
    form->addRow(GString::rcString(46121), width);
    form->addRow(GString::rcString(46122), borderButton);
    form->addRow(GString::rcString(46123), shadingButton);
    form->addRow(QString(), noShading);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons(&dialog));
    if (!run(dialog, QStringLiteral("TxTextControl.tableAttributeDialog")))
        return false;
    values.borderWidth = int(std::lround(width->value() * 20));
    values.borderColor = border;
    // The tick wins over the colour, which stays in the working copy meanwhile, so ticking and
    // unticking doesn't lose it.
    values.shading = noShading->isChecked() ? QColor() : shading;
    return true;
}

// On acceptance, chosen is the font as drawn and family is the name picked in the list. The two
// can differ: if named isn't installed and stays selected, chosen is built from current's family
// while family keeps the text's own name. On Cancel neither is written.
bool chooseFont(QWidget* parent, const QFont& current, const QString& named, QFont& chosen, QString& family)
{
    // The window's words are those of Qt's own font window, in the desktop's
    // language; Qt's window lists installed families only, this one the text's
    // family too.
    const auto text = [](const char* source) { return QCoreApplication::translate("QFontDialog", source); };
    const QString shown = current.family();
    QStringList names;
    for (const QString& name : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(name))
            names.append(name);
    // Compared without case, so a name differing from an installed one only in capitals isn't
    // listed twice.
    const bool listsNamed = !named.isEmpty() && !names.contains(named, Qt::CaseInsensitive);
    if (listsNamed)
        names.append(named);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // The family a listed name is drawn in: a name the desktop lacks, in its stand-in.
    const auto drawnIn = [=](const QString& name) { return listsNamed && name == named ? shown : name; };

    QDialog dialog(parent);
    dialog.setWindowTitle(text("Select Font"));
    // Builds one column of heading, box and list, and hands the box and list back through the
    // reference parameters.
    const auto column = [&](const char* label, const char* name, const char* listName, QLineEdit*& box,
                            QListWidget*& list) {
        box = new QLineEdit;
        box->setObjectName(QLatin1String(name));
        list = new QListWidget;
        list->setObjectName(QLatin1String(listName));
        auto* heading = new QLabel(text(label));
        // The heading's shortcut key moves the focus to the list, not to the box above it.
        heading->setBuddy(list);
        auto* layout = new QVBoxLayout;
        layout->addWidget(heading);
        layout->addWidget(box);
        layout->addWidget(list);
        return layout;
    };
    QLineEdit *familyBox = nullptr, *styleBox = nullptr, *sizeBox = nullptr;
    QListWidget *families = nullptr, *styles = nullptr, *sizes = nullptr;
    auto* columns = new QHBoxLayout;
    columns->addLayout(column("&Font", "family", "families", familyBox, families), 38);
    columns->addLayout(column("Font st&yle", "style", "styles", styleBox, styles), 24);
    columns->addLayout(column("&Size", "size", "sizes", sizeBox, sizes), 10);
    // Family and style boxes only mirror the lists; the size can also be typed, so it needs a
    // validator.
    familyBox->setReadOnly(true);
    styleBox->setReadOnly(true);
    sizeBox->setValidator(new QIntValidator(1, 512, sizeBox));
    families->addItems(names);
    auto* underline = new QCheckBox(text("&Underline"));
    auto* strikeOut = new QCheckBox(text("Stri&keout"));
    underline->setChecked(current.underline());
    strikeOut->setChecked(current.strikeOut());
    auto* effects = new QGroupBox(text("Effects"));
    auto* effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(strikeOut);
    effectsLayout->addWidget(underline);
    auto* sampleGroup = new QGroupBox(text("Sample"));
    auto* sample = new QLineEdit(QStringLiteral("AaBbYyZz"));
    sample->setObjectName(QStringLiteral("sample"));
    sample->setAlignment(Qt::AlignCenter);
    sample->setMinimumHeight(60);
    (new QVBoxLayout(sampleGroup))->addWidget(sample);
    auto* lower = new QHBoxLayout;
    lower->addWidget(effects, 38);
    lower->addWidget(sampleGroup, 34);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(columns);
    layout->addLayout(lower);
    layout->addWidget(buttons(&dialog));
    dialog.resize(520, 380);

    // The style and size now chosen, shared by reference among the handlers below. They hold the
    // face's own style name, not its Spanish label.
    QString style = current.styleName();
    // A font sized in pixels reports a point size of -1; 12 is used then.
    int size = current.pointSize() > 0 ? current.pointSize() : 12;
    const auto currentFamily = [=] { return families->currentItem() ? families->currentItem()->text() : shown; };
    // Rebuilds the sample's font from the current choices. That font is also the dialog's result,
    // so every change has to end here.
    const auto showSample = [=, &style, &size] {
        QFont font = QFontDatabase::font(drawnIn(currentFamily()), style, size);
        // Set again because QFontDatabase falls back to the application's default font, with its
        // own size, when nothing matches.
        font.setPointSize(size);
        font.setUnderline(underline->isChecked());
        font.setStrikeOut(strikeOut->isChecked());
        sample->setFont(font);
    };
    // Refills the sizes for the current family and style while keeping the chosen size, even if it
    // isn't listed: 13 then stays in the box with no row selected.
    const auto fillSizes = [=, &style, &size] {
        // Keeps the refill from reaching the handler that copies a selected row into the size box.
        const QSignalBlocker quiet(sizes);
        sizes->clear();
        QList<int> points = QFontDatabase::pointSizes(drawnIn(currentFamily()), style);
        if (points.isEmpty())
            points = QFontDatabase::standardSizes();
        for (int p : points) {
            sizes->addItem(QString::number(p));
            if (p == size)
                sizes->setCurrentRow(sizes->count() - 1);
        }
        const QSignalBlocker quietBox(sizeBox);
        sizeBox->setText(QString::number(size));
    };
    // A family's styles; the style chosen before, or the one of its weight and
    // slant, stays chosen.
    const auto fillStyles = [=, &style] {
        const QString drawn = drawnIn(currentFamily());
        // The sample still has the font from before the family changed, so its weight and slant
        // can guide the match. This is why showSample() must run after this function.
        const QFont before = sample->font();
        const QStringList list = QFontDatabase::styles(drawn);
        // The same style name wins; the loop below runs only without one. Going from "Bold
        // Oblique" to a family with just "Regular" and "Bold Italic" picks the latter, being both
        // bold and slanted.
        int row = int(list.indexOf(style));
        for (int i = 0; row < 0 && i < list.size(); ++i)
            if (QFontDatabase::bold(drawn, list[i]) == before.bold() && QFontDatabase::italic(drawn, list[i]) == before.italic())
                row = i;
        // Without this, clearing and selecting would run the style handler midway; the caller
        // refreshes sizes and sample once afterwards.
        const QSignalBlocker quiet(styles);
        styles->clear();
        // Shown in Spanish; the face's own name stays with each item. Two
        // styles that read alike in Spanish ("Book", "Regular") keep theirs too.
        QStringList shownNames;
        for (const QString& name : list)
            shownNames << spanishStyleName(name);
        for (int i = 0; i < list.size(); ++i) {
            QString label = shownNames[i];
            // "Book" and "Regular" both read "Normal", so they are shown as "Normal (Book)" and
            // "Normal (Regular)".
            if (shownNames.count(label) > 1)
                label += QStringLiteral(" (%1)").arg(list[i]);
            auto* item = new QListWidgetItem(label, styles);
            item->setData(Qt::UserRole, list[i]);
        }
        // With no match the first style is taken. A family without styles leaves no current item,
        // and style becomes empty.
        styles->setCurrentRow(std::max(row, 0));
        style = styles->currentItem() ? styles->currentItem()->data(Qt::UserRole).toString() : QString();
        styleBox->setText(styles->currentItem() ? styles->currentItem()->text() : QString());
    };
    // The order matters: sizes depend on the style that fillStyles() settles, and the sample needs
    // both.
    QObject::connect(families, &QListWidget::currentTextChanged, &dialog, [=](const QString& name) {
        familyBox->setText(name);
        fillStyles();
        fillSizes();
        showSample();
    });
    QObject::connect(styles, &QListWidget::currentItemChanged, &dialog, [=, &style](QListWidgetItem* item) {
        // There is no current item when the list loses its selection; the last style is kept.
        if (!item)
            return;
        style = item->data(Qt::UserRole).toString();
        styleBox->setText(item->text());
        fillSizes();
        showSample();
    });
    // Only writes the text; the box's own handler then updates the size and the sample, so clicked
    // and typed sizes take one path.
    QObject::connect(sizes, &QListWidget::currentTextChanged, &dialog, [=](const QString& points) {
        if (!points.isEmpty())
            sizeBox->setText(points);
    });
    QObject::connect(sizeBox, &QLineEdit::textChanged, &dialog, [=, &size](const QString& points) {
        // An emptied box converts to 0 and is ignored, so the last usable size stays in force
        // while the user types.
        if (points.toInt() <= 0)
            return;
        size = points.toInt();
        const auto same = sizes->findItems(points, Qt::MatchExactly);
        // Selecting the matching row would otherwise write the size back into the box being
        // edited.
        const QSignalBlocker quiet(sizes);
        if (same.isEmpty())
            sizes->clearSelection();
        else
            sizes->setCurrentItem(same.first());
        showSample();
    });
    QObject::connect(underline, &QCheckBox::toggled, &dialog, showSample);
    QObject::connect(strikeOut, &QCheckBox::toggled, &dialog, showSample);

    // Must come before a family is selected, because fillStyles() reads the opening weight and
    // slant from the sample.
    sample->setFont(current);
    const QString opening = listsNamed ? named : shown;
    const auto match = families->findItems(opening, Qt::MatchFixedString);
    if (!match.isEmpty()) {
        // Fires the family handler, which fills the styles, sizes and sample for the first time,
        // so the connections above have to exist already.
        families->setCurrentItem(match.first());
        // Once the list has its height.
        QTimer::singleShot(0, families, [=] { families->scrollToItem(families->currentItem(), QAbstractItemView::PositionAtCenter); });
    }
    families->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Takes the sample's font whole, with family, style, size, underline and strikeout as last
    // shown.
    chosen = sample->font();
    family = currentFamily();
    return true;
}

} // namespace WpDialogs
