#pragma once

#include <QString>

// The folder where the installed program keeps one user's data ($XDG_DATA_HOME/kelora): its
// Data/kelora.db and the templates the user may edit. It starts as a copy of the files the
// package ships and is kept usable by newer packages: a database of an older layout is brought
// up to date as kelora-makedata --upgrade does (a copy of the old file first, every row kept).
// The user's database and templates are never replaced by shipped ones.
class UserDataFolder
{
public:
    // Makes folder ready for the program, from the shipped files in shared (Data/kelora.db and
    // "SaveHTML Templates"): creates it, copies what the user does not have yet, and upgrades a
    // database of an older layout. *notice is set to what the user should be told (an upgrade
    // done). False with *error when the folder cannot be made ready; what was there is kept.
    // While another program holds the Data folder, nothing is done (true).
    static bool prepare(const QString& shared, const QString& folder, QString* notice,
                        QString* error);
};
