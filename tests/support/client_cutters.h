// How each database's own command-line client cuts a script into the statements that it sends, and where it reads a
// command of its own instead, as each client's manual describes it. Written apart from the program's own reading of
// scripts, so that a test can judge a script as the client would run it where no server is at hand.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct ClientRules;

// The client that runs the scripts of a definition's target, by the start of its DBMSALIAS; null for a target whose
// client is not described here.
const ClientRules* ClientRulesOf(std::string_view dbmsAlias);
std::string_view ClientName(const ClientRules& rules);

struct ClientCut {
    std::vector<std::string> statements;  // As sent, without the terminator; blank ones are not sent.
    std::vector<std::string> commands;    // The client's own commands that it found, each with its line.
    // What the server reads as code, outside literals, quoted names and comments, of each statement in turn.
    std::vector<std::string> code;
};

// With a terminator given, that one instead of the client's own, as its option sets it.
ClientCut ClientCutScript(const ClientRules& rules, std::string_view script, char terminator = 0);

// A statement's code that drops the table or deletes its rows.
bool ClientCodeTouches(std::string_view code, std::string_view table);

}  // namespace qv
