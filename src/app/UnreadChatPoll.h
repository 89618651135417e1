#pragma once

#include <optional>

class ClinicContext;

// The main menu's poll of unread chat messages addressed to this workstation.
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

    // Nothing when the count could not be read: a closed connection is reported, a failing
    // query is passed over silently.
    std::optional<Result> poll();

private:
    ClinicContext &m_ctx;
    int m_previous = 0;
};
