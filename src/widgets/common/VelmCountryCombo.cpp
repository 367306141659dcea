#include "widgets/common/VelmCountryCombo.h"

#include "core/GString.h"
#include "widgets/syscolors/SysColors.h"

#include <QAbstractItemView>
#include <QLineEdit>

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
    p.setColor(QPalette::Text, SysColors::toQColor(rgb));
    view()->setPalette(p);
}

void VelmCountryCombo::setSelectionColor(qint32 rgb)
{
    QPalette p = view()->palette();
    p.setColor(QPalette::Highlight, SysColors::toQColor(rgb));
    view()->setPalette(p);
}
