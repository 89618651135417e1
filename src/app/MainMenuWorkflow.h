#pragma once

class ClinicContext;

// The main menu's own work: this workstation's chat identity and leaving the program with a
// backup copy of the database.
class MainMenuWorkflow
{
public:
    explicit MainMenuWorkflow(ClinicContext &ctx)
        : m_ctx(ctx)
    {
    }

    // Puts the chat ids into the context. On a workstation's first start (no CHATDIGERID) it
    // writes "1" for this one and "2" for the other; otherwise it keeps both as found.
    void establishChatIds();

    // ÇIKIŞ: asks, offers a backup of the database in use, and says whether the program ends.
    bool exitWithBackup();

private:
    ClinicContext &m_ctx;
};
