#pragma once

#include "core/GString.h"
#include "services/GPrintSystem.h"

#include <QDir>
#include <QPrinter>
#include <QStringList>

// Printers of the tests' own: the print dialogs list them and every job sent to
// one becomes a PDF file in a folder of the test, so no test ever reaches a
// queue of the machine it runs on. A queue set to refuse answers each job as a
// print service refuses one (after it was sent). The test main installs one
// without any printer.
class TestPrintSystem : public IPrintSystem {
public:
    struct Queue {
        QString name;
        bool accepting = true;
    };
    TestPrintSystem() = default;
    TestPrintSystem(QString folder, QList<Queue> queues, QString defaultName = {})
        : m_folder(std::move(folder)), m_queues(std::move(queues)), m_default(std::move(defaultName))
    {
    }

    QStringList printerNames() const override
    {
        QStringList names;
        for (const Queue& q : m_queues)
            names << q.name;
        return names;
    }
    QString defaultPrinterName() const override { return m_default; }
    Printer printer(const QString& name) const override
    {
        return printerNames().contains(name) ? Printer{name, QStringLiteral("USB1"), QStringLiteral("Pruebas PDF")}
                                             : Printer{};
    }
    std::unique_ptr<QPrinter> newJob(const QString& name) const override
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        const QString file = QDir(m_folder.isEmpty() ? QDir::tempPath() : m_folder)
                                 .filePath(QStringLiteral("%1 %2.pdf").arg(name).arg(jobs.size() + 1));
        printer->setOutputFileName(file);
        jobs << file;
        return printer;
    }
    Refusal jobRefusal(const QString& name) const override
    {
        for (const Queue& q : m_queues)
            if (q.name == name && !q.accepting)
                return {GString::rcString(48230).arg(name),
                        QStringLiteral("Destination \"%1\" is not accepting jobs.").arg(name)};
        return {};
    }

    // The files of the jobs sent, in order (refused ones too).
    mutable QStringList jobs;

private:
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
