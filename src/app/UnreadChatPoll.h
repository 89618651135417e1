#pragma once

#include <optional>

class ClinicContext;
struct PollResult;

// The main menu's view of the background poll's unread chat messages for this workstation.
class UnreadChatPoll
{
public:
    struct Result
    {
        int unread = 0;
        bool newMessage = false; // more unread than at the last poll: announce it
    };

    explicit UnreadChatPoll(ClinicContext &ctx)
        : m_ctx(ctx)
    {
    }

    // Nothing when the poll has no count: a closed connection is reported (on the poll's slow
    // beat), a failing or skipped read is passed over silently.
    std::optional<Result> take(const PollResult &polled);

private:
    ClinicContext &m_ctx;
    int m_previous = 0;
};
