// Base of every table record: its ID, which is the member name of the table's ID enumeration.
#pragma once

#include <string>

struct BaseData {
    std::string ID;
};
