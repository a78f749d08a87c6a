#pragma once
// The settings the program keeps, named as the user knows them ("the layout of bars and panes"),
// for telling which could not be saved: the store names them by their keys and values
// ("SOFTWARE\Orvane\Orvane\Settings\QXVPControlBar-59393"), which mean nothing to the user.

#include <string>
#include <vector>

// The names of the settings at the paths, each once, in the order first met; a setting the program
// does not know by name (left by another version) is among "other settings".
std::vector<std::wstring> SettingNames(const std::vector<std::wstring>& paths);
