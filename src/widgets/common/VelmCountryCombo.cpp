#include "widgets/common/VelmCountryCombo.h"

#include "core/GString.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace {
QColor velmCountryComboFromRgb(qint32 rgb)
{
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}
} // namespace

VelmCountryCombo::VelmCountryCombo(QWidget* parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("cboCountry"));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    addItems(GString::rcString(8842).split(QLatin1Char('#'), Qt::SkipEmptyParts));
    setCurrentIndex(-1);
    setEditText(QString());
    connect(this, &QComboBox::editTextChanged, this, [this] { emit Change(); });
}

void VelmCountryCombo::setText(const QString& text)
{
    const int at = findText(text, Qt::MatchExactly);
    if (at >= 0)
        setCurrentIndex(at);
    setEditText(text);
}

void VelmCountryCombo::setForeColor(qint32 rgb)
{
    QPalette p = view()->palette();
    p.setColor(QPalette::Text, velmCountryComboFromRgb(rgb));
    view()->setPalette(p);
}

void VelmCountryCombo::setSelectionColor(qint32 rgb)
{
    QPalette p = view()->palette();
    p.setColor(QPalette::Highlight, velmCountryComboFromRgb(rgb));
    view()->setPalette(p);
}
