/*
 * Passes requests on to a shared CLabels catalogue and turns a CLabel into a layout in
 * millimetres. Without a catalogue or a current label the getters answer with an empty list,
 * position 0, empty text or a default Layout.
 */
#include "dispatch/CCatalogueLabelSheets.h"

#include "printing/CLabels.h"

QStringList CCatalogueLabelSheets::ListItems() const
{
    QStringList items;
    for (qint32 id = 1; m_labels && id <= m_labels->Count(); ++id)
        items << CLabels::ListText(*m_labels->Item(id));
    return items;
}

void CCatalogueLabelSheets::SetCurrentLabel(int position)
{
    if (m_labels)
        m_labels->SetCurrentLabel(position);
}

int CCatalogueLabelSheets::CurrentPosition() const { return m_labels ? m_labels->CurrentIndex() : 0; }

QString CCatalogueLabelSheets::CurrentName() const
{
    const auto current = m_labels ? m_labels->Current() : nullptr;
    return current ? current->Name() : QString();
}

QString CCatalogueLabelSheets::Info() const
{
    const auto current = m_labels ? m_labels->Current() : nullptr;
    return current ? current->Info() : QString();
}

ILabelSheets::Layout CCatalogueLabelSheets::CurrentLayout() const
{
    const auto current = m_labels ? m_labels->Current() : nullptr;
    return current ? layoutOf(*current) : Layout();
}

ILabelSheets::Layout CCatalogueLabelSheets::layoutOf(const CLabel& s)
{
    Layout l;
    // The paper in its own unit; the lengths in the sheet's unit.
    const double paper = s.PaperType() == CLabel::A4 ? 1.0 : 25.4;
    // The paper type alone scales the sheet size, and Units() the other lengths: 8.5 on paper
    // other than A4 gives 215.9, and a label width of 2.5 in inches gives 63.5.
    const double unit = s.Units() == CLabel::Millimeters ? 1.0 : 25.4;
    l.paperWidth = s.SheetWidth() * paper;
    l.paperHeight = s.SheetHeight() * paper;
    l.columns = s.Columns();
    l.rows = s.Rows();
    l.labelWidth = s.LabelWidth() * unit;
    l.labelHeight = s.LabelHeight() * unit;
    l.topMargin = s.SheetTopMargin() * unit;
    l.leftMargin = s.SheetLeftMargin() * unit;
    // The pitch runs from the start of one label to the start of the next: width 63.5 and gap 2.5
    // give 66.
    l.horizontalPitch = (double(s.LabelWidth()) + s.HorizontalGap()) * unit;
    l.verticalPitch = (double(s.LabelHeight()) + s.VerticalGap()) * unit;
    return l;
}

bool CCatalogueLabelSheets::NewLabel() { return m_labels && m_labels->NewLabel(); }
