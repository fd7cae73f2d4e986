#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tiffinora::devserver {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Decodes an application/x-www-form-urlencoded body, keeping the fields in the order sent.
// "+" is a space; a malformed "%" escape is kept as written.
FormFields parseForm(std::string_view body);

// Decodes "%XX" escapes of a path segment ("+" stays "+"); a malformed one is kept as written.
std::string percentDecode(std::string_view text);

// The value of the first field of that name, empty when there is none.
std::string_view formValue(const FormFields& fields, std::string_view name);

// Writes control and non-ASCII bytes, quotes and backslashes as escapes, so that text from a
// request cannot forge or break a log line.
std::string escapeForLog(std::string_view text);
// The same in double quotes.
std::string quoteForLog(std::string_view text);

}  // namespace tiffinora::devserver
