// The one way to the ODBC driver manager, for this folder's source files only. ODBC is a portable C API, but its
// Windows headers need <windows.h>.
#pragma once

#ifdef _WIN32
#include <windows.h>
#endif

#include <sql.h>
#include <sqlext.h>

#include <string>

#include "engine/dbaccess/statement.h"

namespace qv {

static_assert(sizeof(OdbLength) == sizeof(SQLLEN) && kOdbNull == SQL_NULL_DATA);

inline SQLLEN* AsSqlLength(OdbLength& length) {
    return reinterpret_cast<SQLLEN*>(&length);
}

// ODBC takes even its inputs as pointers to writable bytes.
inline SQLCHAR* AsSqlText(const std::string& text) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str()));
}

// What a driver has written into a buffer of zeros.
inline std::string UpToZero(const std::string& buffer) {
    return buffer.substr(0, buffer.find('\0'));
}

}  // namespace qv
