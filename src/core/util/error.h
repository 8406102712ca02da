#pragma once

#include <stdexcept>
#include <string>

namespace brevant {

// A failure with the text the user is shown. Core operations raise it with the program's own
// message (for example "Ошибка записи в файл тиражей!\r\r<reason>"); the GUI puts what() into
// an error box, the CLI prints it on one line.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text of the last system error (errno), as the user sees it after "\r\r".
std::string SystemErrorText(int err);

} // namespace brevant
