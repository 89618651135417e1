#pragma once

class BilledOnlyMode;
class QWidget;

// Ctrl+D anywhere in window switches the billed-only mode on (the main menu, the login window,
// the patient registry, the appointment and polyclinic screens all have it).
void installBilledOnlyKey(QWidget *window, BilledOnlyMode &mode);
