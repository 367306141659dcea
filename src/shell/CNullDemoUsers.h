#pragma once

#include "shell/IDemoUsers.h"

// Stands for the sample users until the developer tools can make them: keeps none.
class CNullDemoUsers : public IDemoUsers {
public:
    void Add(const ObjectRef&, qint32) override {}
    qint32 Count() override { return 0; }
};
