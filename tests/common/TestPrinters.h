#pragma once

#include "services/GPrintSystem.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QStringList>

// Printers of the tests' own: the print dialogs list them and every job sent to
// one becomes a PDF file in a folder of the test, so no test ever reaches a
// queue of the machine it runs on. Each queue answers as a print service does:
// it takes a job or refuses it (closed), and a job taken comes to the state the
// queue is set to give it, on a queue that may be stopped. The test main
// installs one without any printer.
class TestPrintSystem : public IPrintSystem {
public:
    struct Queue {
        QString name;
        bool accepting = true;
        PrintQueues::JobState jobState = PrintQueues::JobState::Completed;
        bool stopped = false;
        // The queue's own message and reason keywords.
        QString message;
        QStringList reasons;
    };
    TestPrintSystem() = default;
    TestPrintSystem(QString folder, QList<Queue> queues, QString defaultName = {})
        : m_folder(std::move(folder)), m_queues(std::move(queues)), m_default(std::move(defaultName))
    {
    }

    QStringList printerNames() const override
    {
        ++listings;
        QStringList names;
        for (const Queue& q : m_queues)
            names << q.name;
        return names;
    }
    QString defaultPrinterName() const override { return m_default; }
    Printer printer(const QString& name) const override
    {
        return queue(name) ? Printer{name, QStringLiteral("USB1"), QStringLiteral("Pruebas PDF")} : Printer{};
    }
    std::unique_ptr<QPrinter> newPrinter(const QString&) const override
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        return printer;
    }
    PrintQueues::Sent send(const QString& name, const QString& file, const QString&,
                           const PrintQueues::Options&) const override
    {
        const QString kept = QDir(m_folder.isEmpty() ? QDir::tempPath() : m_folder)
                                 .filePath(QStringLiteral("%1 %2.pdf").arg(name).arg(jobs.size() + 1));
        QFile::copy(file, kept);
        jobs << kept;
        const Queue* q = queue(name);
        if (!q)
            return {PrintQueues::Answer::NoSuchQueue, 0, QStringLiteral("The printer or class does not exist.")};
        if (!q->accepting)
            return {PrintQueues::Answer::NotAccepting, 0,
                    QStringLiteral("Destination \"%1\" is not accepting jobs.").arg(name)};
        return {PrintQueues::Answer::Accepted, int(jobs.size()), QStringLiteral("successful-ok")};
    }
    PrintQueues::Status status(const QString& name, int jobId) const override
    {
        const Queue* q = queue(name);
        if (!q)
            return {};
        PrintQueues::Status s;
        s.job = jobId > 0 ? q->jobState : PrintQueues::JobState::Unknown;
        s.queueStopped = q->stopped;
        s.queueAccepting = q->accepting;
        s.queueMessage = q->message;
        s.queueReasons = q->reasons;
        return s;
    }
    // A job still waiting its turn is watched only briefly here.
    int watchMilliseconds() const override { return 100; }

    // The files of the jobs sent, in order (refused ones too).
    mutable QStringList jobs;
    // How many times the printers were listed.
    mutable int listings = 0;

private:
    const Queue* queue(const QString& name) const
    {
        for (const Queue& q : m_queues)
            if (q.name == name)
                return &q;
        return nullptr;
    }

    QString m_folder;
    QList<Queue> m_queues;
    QString m_default;
};

// The printers of one test; the test main's (none) come back at the end.
class UsePrinters {
public:
    explicit UsePrinters(std::shared_ptr<TestPrintSystem> system) : m_system(std::move(system))
    {
        GPrintSystem::set(m_system);
    }
    ~UsePrinters() { GPrintSystem::set(std::make_shared<TestPrintSystem>()); }
    TestPrintSystem& operator*() const { return *m_system; }
    TestPrintSystem* operator->() const { return m_system.get(); }

private:
    std::shared_ptr<TestPrintSystem> m_system;
};
