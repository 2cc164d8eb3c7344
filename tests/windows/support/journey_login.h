// Filling in the program's Connect dialog in a journey.
#pragma once

#include "engine/dbaccess/connection.h"
#include "windows/dbaccess/database_ids.h"
#include "windows/support/journey_window.h"

namespace qv {

// Chooses the login's data source, types its user and password and confirms.
inline void JourneyLogIn(const JourneyWindow& dialog, const OdbLogin& login) {
    for (const std::string& source : dialog.Item(IDC_CONNECT_SOURCE).Choices()) {
        if (source.starts_with(login.source.name + " (")) dialog.Item(IDC_CONNECT_SOURCE).Choose(source);
    }
    dialog.Item(IDC_CONNECT_USER).SetText(login.user);
    dialog.Item(IDC_CONNECT_PASSWORD).SetText(login.password);
    dialog.Ok();
}

}  // namespace qv
