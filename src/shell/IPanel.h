#pragma once

#include "core/GVariant.h"

#include <QString>
#include <memory>

class IPanelObserver;
class IValueModel;
class QWidget;

// A panel of the main window's panels container, one shown at a time.
class IPanel : public virtual IObject {
public:
    // Twips.
    virtual float Width() = 0;
    // Keeps the model and the caption, builds the caption strip and shows the model.
    virtual void Create(const ObjectRef& model, const QString& caption) = 0;
    // Fits itself to the container, comes to the front and becomes visible.
    virtual void attach(QWidget* container) = 0;
    // Becomes invisible and goes to the back.
    virtual void detach() = 0;
    // Takes the container's origin and size, lays its content out, tells its resize observer.
    virtual void resize(QWidget* container) = 0;
    virtual bool isEditor() = 0;
    // The panel's word-processor control, or none.
    virtual QWidget* TxText() = 0;
    // The editor's format painter; a new empty one where there is none.
    virtual ObjectRef TxTextFormat() = 0;
    virtual bool isDBView() = 0;
    virtual bool isDBSearchView() = 0;
    // Shows the model's current content.
    virtual void Display() = 0;
    virtual bool visible() = 0;
    // The one resize observer; a later call replaces it.
    virtual void subscribe(IPanelObserver* observer) = 0;
};
