#pragma once

#include "editor/CObserverCollection.h"

class CTextField;
class ITextProcessor;

// Told when a text field of a text processor's document is clicked.
class ITextProcessorObserver {
public:
    virtual ~ITextProcessorObserver() = default;
    virtual void fieldClicked(ITextProcessor* sender, const std::shared_ptr<CTextField>& field) = 0;
    virtual void fieldDoubleClicked(ITextProcessor* sender, const std::shared_ptr<CTextField>& field) = 0;
};

class CTextProcessorObservers : public CObserverCollection<ITextProcessorObserver> {
public:
    CTextProcessorObservers() : CObserverCollection("CTextProcessorObservers") {}
};
