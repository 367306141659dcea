#include "editions/CVersionUSWithDB.h"

#include "editions/CVersionUSNoDB.h"

CVersionUSWithDB::CVersionUSWithDB() : CVersionWrapper(std::make_shared<CVersionUSNoDB>()) {}
