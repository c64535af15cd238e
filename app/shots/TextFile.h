#pragma once

#include <optional>
#include <string>

// The whole of a text file, or none with `error` saying it cannot be read.
std::optional<std::string> readTextFile(const std::string& path, std::string& error);
