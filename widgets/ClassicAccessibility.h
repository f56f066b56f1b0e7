// SPDX-License-Identifier: MIT
// What screen readers are told about the classic stand-ins: the string grid is a table
// whose cells read their texts, the status bar is a status bar, a form is a window, the
// announcer is a notification.
#pragma once

// Installs the factory of these accessible interfaces; before any window is made.
void InstallClassicAccessibility();
