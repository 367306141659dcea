#include "dispatch/CBuiltInLabelSheets.h"

#include <QLocale>

namespace {

QString mm(double value)
{
    return QLocale(QLocale::Spanish).toString(value, 'g', 4);
}

ILabelSheets::Layout grid(int columns, int rows, double width, double height, double top, double left)
{
    ILabelSheets::Layout l;
    l.columns = columns;
    l.rows = rows;
    l.labelWidth = width;
    l.labelHeight = height;
    l.topMargin = top;
    l.leftMargin = left;
    // Labels that fill the sheet edge to edge between the margins.
    l.horizontalPitch = columns > 1 ? (l.paperWidth - 2 * left - width) / (columns - 1) : width;
    l.verticalPitch = rows > 1 ? (l.paperHeight - 2 * top - height) / (rows - 1) : height;
    return l;
}

} // namespace

CBuiltInLabelSheets::CBuiltInLabelSheets()
{
    const QString laser = QStringLiteral("Láser");
    const QString any = QStringLiteral("Láser o tinta");
    const auto sheet = [&](int columns, int rows, double width, double height, double top, double left,
                           const QString& printer) {
        const QString name = QStringLiteral("A4 %1 × %2, %3 × %4 mm")
                                 .arg(columns)
                                 .arg(rows)
                                 .arg(mm(width), mm(height));
        m_sheets.push_back({name, printer, grid(columns, rows, width, height, top, left)});
    };
    sheet(2, 7, 99.1, 38.1, 15.1, 4.7, laser);
    sheet(2, 8, 99.1, 33.9, 12.9, 4.7, laser);
    sheet(3, 7, 70, 42.3, 0, 0, any);
    sheet(3, 8, 70, 37, 0, 0, any);
    sheet(3, 10, 70, 29.7, 0, 0, any);
    sheet(2, 4, 105, 74.25, 0, 0, any);
    sheet(3, 7, 63.5, 38.1, 15.1, 7.2, laser);
    sheet(2, 5, 99.1, 57, 5, 4.7, laser);
}

QStringList CBuiltInLabelSheets::ListItems() const
{
    QStringList items;
    for (const Sheet& s : m_sheets)
        items << s.name + QStringLiteral(" (") + s.printer + QLatin1Char(')');
    return items;
}

void CBuiltInLabelSheets::SetCurrentLabel(int position)
{
    if (position >= 1 && position <= int(m_sheets.size()))
        m_current = position;
}

QString CBuiltInLabelSheets::CurrentName() const { return m_sheets[size_t(m_current - 1)].name; }

QString CBuiltInLabelSheets::Info() const
{
    const Sheet& s = m_sheets[size_t(m_current - 1)];
    return QStringLiteral("[b]%1[/b][]Impresora: %2[]Papel: A4 (210 × 297 mm)[]Tamaño de la etiqueta: %3 × %4 mm[]"
                          "Etiquetas por hoja: %5")
        .arg(s.name, s.printer, mm(s.layout.labelWidth), mm(s.layout.labelHeight))
        .arg(s.layout.columns * s.layout.rows);
}

ILabelSheets::Layout CBuiltInLabelSheets::CurrentLayout() const { return m_sheets[size_t(m_current - 1)].layout; }

namespace GLabelSheets {

namespace {
std::shared_ptr<ILabelSheets>& source()
{
    static std::shared_ptr<ILabelSheets> s;
    return s;
}
} // namespace

void setSource(std::shared_ptr<ILabelSheets> sheets) { source() = std::move(sheets); }

std::shared_ptr<ILabelSheets> Current()
{
    if (!source())
        source() = std::make_shared<CBuiltInLabelSheets>();
    return source();
}

} // namespace GLabelSheets
