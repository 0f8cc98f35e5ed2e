#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace loxera::os {

// The few calls of the operating system that base needs, one implementation per platform
// (os_posix.cpp, os_windows.cpp). Failures are reported as errno values, which the messages turn
// into the system's reason (system_reason); the Windows layer maps its error codes onto them.

// Paths inside the program are UTF-8 texts. On Windows the narrow texts of the C library and of
// std::filesystem are in the ANSI code page, so every path is made and read through these two.
std::filesystem::path path_of(std::string_view utf8);
std::string utf8_of(const std::filesystem::path& path);

// A new file opened for writing only; -1 with `error` set when it cannot be made (EEXIST when the
// name is taken).
int create_new_file(const std::filesystem::path& path, int& error);
// Writes up to `size` bytes; the count written, or -1 with `error` set.
long write_some(int file, const char* data, std::size_t size, int& error);
// Flushes the file to the disk; 0 or the error.
int flush_to_disk(int file);
// Closes the file; 0 or the error.
int close_file(int file);
// Flushes an existing file, by name, to the disk; 0 or the error.
int flush_file_to_disk(const std::filesystem::path& path);
// Removes a file; failures are ignored (what is removed is the program's own scratch).
void remove_file(const std::filesystem::path& path);

// Renames `from` over `to`, replacing a file of that name; 0 or the error.
int replace_file(const std::filesystem::path& from, const std::filesystem::path& to);
// Renames `from` to `to` unless `to` exists, atomically: EEXIST then; 0 or another error.
int move_without_replace(const std::filesystem::path& from, const std::filesystem::path& to);
// Makes the renames into a folder durable; 0 or the error. Nothing to do where the file system
// records renames itself (Windows: the renames are written through).
int sync_folder(const std::filesystem::path& folder);

// The running executable's path; empty when the system does not say.
std::filesystem::path executable_path();

// This process's id, and whether the process `pid` is running (another user's included).
long current_process_id();
bool process_alive(long pid);

// The folder for temporary files: TMPDIR when set, else /tmp; on Windows GetTempPath's (TMP,
// TEMP, the user's profile).
std::filesystem::path system_temporary_folder();

// An environment variable as UTF-8; empty when it is not set.
std::string environment(const char* name);

// The program's arguments as UTF-8 texts, the program's name first: argv on Linux; on Windows the
// command line the system keeps in UTF-16, since argv is in the ANSI code page there.
std::vector<std::string> program_arguments(int argc, char** argv);

// Makes the console, where there is one, show the program's UTF-8 texts (Windows: its output code
// page); nothing to do on Linux.
void use_utf8_console();

// For a program that opens its windows: on Windows, lets go of a console the system opened for
// this process alone (started from the Start menu, not from a command prompt), so that no empty
// console window stays beside the windows. Nothing to do on Linux.
void leave_own_console();

// A line for the system's log: syslog on Linux, the event log on Windows.
void log_line(const std::string& line);

}  // namespace loxera::os
