/*
 * Test presenters that a model calls like real ones and that append one line per event to a list
 * owned by the test. Recorders may share one list, so the order of its lines shows the order of
 * calls across presenters. The events pass through a private record(), which logs first, then
 * throws if told to fail, then runs the callback.
 */
#pragma once

#include "core/IListModel.h"
#include "core/IListPresenter.h"
#include "core/IValueModel.h"
#include "core/IValuePresenter.h"

#include <QStringList>
#include <functional>
#include <stdexcept>

// Presenters that write what they are told into a shared log ("name:event"
// plus the model's value or the item and index), optionally failing or
// acting on the model while being told.
inline QString describe(const QVariant& v)
{
    // The quotes tell the text "5" from the number 5. An invalid variant comes out as nothing, as
    // in "1:before:".
    return v.metaType().id() == QMetaType::QString ? QLatin1Char('"') + v.toString() + QLatin1Char('"')
                                                   : v.toString();
}

class ValueRecorder : public IValuePresenter {
public:
    // The log is kept by reference, so it must outlive the recorder and any model that still holds
    // it.
    ValueRecorder(QStringList& log, QString name) : m_log(log), m_name(std::move(name)) {}

    void Create(const ObjectRef&) override {}
    void displayThis(const ObjectRef&) override {}
    void beforeChange(IValueModel& model) override { record(QStringLiteral("before"), model); }
    void Changed(IValueModel& model) override { record(QStringLiteral("changed"), model); }

    bool fail = false;
    std::function<void(IValueModel&)> onChanged;

private:
    void record(const QString& event, IValueModel& model)
    {
        // The value is read from the model at this moment, so a "before" line shows the old value
        // and a "changed" line the new one. Logging before the throw below leaves a trace of the
        // failing call as well.
        m_log.append(m_name + QLatin1Char(':') + event + QLatin1Char(':') + describe(model.Value()));
        if (fail)
            throw std::runtime_error("presenter failure");
        // Only the "changed" event runs the callback. If that sets the model again, the new lines
        // follow this one in the log.
        if (event == QLatin1String("changed") && onChanged)
            onChanged(model);
    }

    QStringList& m_log;
    QString m_name;
};

class ListRecorder : public IListPresenter {
public:
    ListRecorder(QStringList& log, QString name) : m_log(log), m_name(std::move(name)) {}

    void Create(const ObjectRef&) override {}
    void displayThis(const ObjectRef&) override {}
    void beforeChange(IListModel&) override { record(QStringLiteral("beforeChange")); }
    void Changed(IListModel&) override { record(QStringLiteral("Changed")); }
    void beforeAddAt(IListModel&, const QVariant& i, const QVariant& x) override { record("beforeAddAt", i, x); }
    void addedAt(IListModel&, const QVariant& i, const QVariant& x) override { record("addedAt", i, x); }
    void beforeRemoveFrom(IListModel&, const QVariant& i, const QVariant& x) override { record("beforeRemoveFrom", i, x); }
    void removedFrom(IListModel&, const QVariant& i, const QVariant& x) override { record("removedFrom", i, x); }
    void beforeUpdateAt(IListModel&, const QVariant& i, const QVariant& x) override { record("beforeUpdateAt", i, x); }
    void updatedAt(IListModel&, const QVariant& i, const QVariant& x) override { record("updatedAt", i, x); }

    bool fail = false;
    // Called after recording each event, with the event's name.
    std::function<void(const QString&)> onEvent;

private:
    void record(const QString& event, const QVariant& item = {}, const QVariant& index = {})
    {
        QString line = m_name + QLatin1Char(':') + event;
        // Events without an item are logged by name alone, such as "l:Changed". With the text x at
        // index 1 the line reads l:addedAt("x",1).
        if (item.isValid())
            line += QLatin1Char('(') + describe(item) + QLatin1Char(',') + describe(index) + QLatin1Char(')');
        m_log.append(line);
        if (fail)
            throw std::runtime_error("presenter failure");
        if (onEvent)
            onEvent(event);
    }
    void record(const char* event, const QVariant& item, const QVariant& index)
    {
        // The conversion to QString selects the overload above; passing the literal on would call
        // this one again.
        record(QString::fromLatin1(event), item, index);
    }

    QStringList& m_log;
    QString m_name;
};
