#pragma once

#include "core/IResourceStream.h"

#include <memory>

class CResourceStream;

// A resource text with the product title in place of every "$<AppName>".
class CResourceHelpFile : public IResourceStream {
public:
    CResourceHelpFile();
    ~CResourceHelpFile() override;

    void Create(qint32 anId, const QString& aType) override;
    qint32 id() const override;
    QString resType() const override;
    QString asString() override;
    // The text is the resource's: writing it does nothing.
    void setAsString(const QString&) override {}
    bool dumpToFile(const QString& sPath, bool ifExists) override;

private:
    std::unique_ptr<CResourceStream> m_stream;
};
