#pragma once

#include "TestSupport.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CNewDispatchData.h"
#include "wordproc/CTextConverter.h"
#include "services/GApp.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

// An empty dispatches folder for every test, and helpers to make dispatches.
class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(dispatchPath()).removeRecursively();
        QDir().mkpath(dispatchPath());
        TestSupport::modalRequests().clear();
    }
    void TearDown() override { QDir(dispatchPath()).removeRecursively(); }

    // The visible text of an RTF document.
    static QString plain(const QString& rtf)
    {
        CTextConverter converter;
        converter.setAsRtf(rtf);
        return converter.AsAnsi();
    }
    static QString dispatchPath() { return GApp::DispatchPath(); }
    static QString filePath(const QString& name, const QString& suffix)
    {
        return dispatchPath() + name + QLatin1Char('/') + name + suffix;
    }
    static QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Every file and folder under the dispatches folder's parent, relative to it.
    static QStringList treeAroundDispatches()
    {
        QStringList names;
        const QDir root(QDir(dispatchPath()).absoluteFilePath(QStringLiteral("..")));
        std::function<void(const QString&)> walk = [&](const QString& rel) {
            const QDir dir(root.filePath(rel));
            for (const QString& e : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
                const QString child = rel.isEmpty() ? e : rel + QLatin1Char('/') + e;
                names << child;
                if (QFileInfo(root.filePath(child)).isDir())
                    walk(child);
            }
        };
        walk(QString());
        return names;
    }

    static CNewDispatchData answerData(const QString& name)
    {
        CNewDispatchData d;
        d.Name = name;
        d.DispatchType = dtAnswerToPost;
        d.LabelId = 3;
        d.Resume = QStringLiteral("{\\rtf1\\ansi R\\u233?sum\\u233? of Ana}");
        d.Cover = QStringLiteral("{\\rtf1\\ansi Dear [@greeting], to [@company_name] at [@company_address] "
                                 "for [@contact_name]. [@greeting]}");
        d.JobTitle = QStringLiteral("Analista");
        d.RefCode = QStringLiteral("R-17");
        d.CompanyName = QStringLiteral("Acme O'Brien & Hijos");
        d.ContactName = QStringLiteral("Laura Gómez");
        d.ContactPosition = QStringLiteral("Directora");
        d.Address = QStringLiteral("Calle Mayor 1\\par 28013 Madrid");
        d.PostedIn = QStringLiteral("El País");
        d.Greeting = QStringLiteral("Estimada Sra. Gómez:");
        d.ThemeName = QStringLiteral("Acero");
        d.ThemeKey = QStringLiteral("27n541");
        return d;
    }
};
