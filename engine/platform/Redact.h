// What may go into the log about outside data: the kind and place of a read fault, never the text
// read (a damaged sign-in record or settings file holds the player's id and tokens), and addresses
// without their query or credentials (an avatar address carries an access token).
#pragma once
#include <exception>
#include <string>

namespace eng {

// "syntax error at byte 17", "wrong type (302)", "missing member (403)"...; the message of other
// exceptions only when they are not the JSON reader's.
std::string FaultKind(const std::exception& e);
// "https://host/path" from "https://user:pw@host/path?token=...#x".
std::string RedactAddress(const std::string& url);

}  // namespace eng
