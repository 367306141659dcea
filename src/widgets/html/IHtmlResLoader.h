#pragma once

#include "core/GVariant.h"

class HtmlView;

// Serves an HTML view's requests for the program's resources: Create binds the loader
// to the view, whose load-data requests it then answers for as long as it lives.
class IHtmlResLoader : public virtual IObject {
public:
    virtual void Create(HtmlView* browser) = 0;
};
