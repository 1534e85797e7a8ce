// Drives SignInSession with a fuzzed conversation: the client's lines, its connection and end,
// and the user's answers and cancels, to right and to stale question numbers; checks the
// session's rules after every step.
//
// Input: a sequence of steps, each an op byte and, for a line, a length byte and its bytes.
// Op % 6: 0 a line of the client's, 1 an answer to the open question, 2 an answer to an
// earlier number, 3 a cancel of the open question, 4 the client connected, 5 it ended. At most
// 3,000 steps.

#include "FuzzSupport.h"

#include "core/connection/ManagementProtocol.h"
#include "core/connection/SignInSession.h"

#include <QByteArray>
#include <QList>

namespace {

using varnholt::SignInSession;
namespace Protocol = varnholt::ManagementProtocol;
namespace SignIn = varnholt::SignIn;
using Kind = SignIn::Request::Kind;

constexpr int kMaxSteps = 3000;

// What the program may send on the channel in answer: a known command, one line, with every
// value within what the client takes.
void checkCommand(const QByteArray& command)
{
    FUZZ_CHECK(!command.isEmpty() && !command.contains('\n') && !command.contains('\r') && !command.contains('\0'));
    FUZZ_CHECK(command.startsWith("username ") || command.startsWith("password ") || command.startsWith("cr-response ")
               || command.startsWith("needok ") || command.startsWith("needstr "));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    varnholt::fuzz::ByteReader input(data, size);
    SignInSession session;
    quint64 lastNumber = 0;
    for (int step = 0; step < kMaxSteps && !input.atEnd(); ++step) {
        const auto before = session.question();
        const int op = input.byte() % 6;
        bool changed = false;
        bool answered = false;
        switch (op) {
        case 0: {
            const QByteArray line = input.take(input.byte()).toByteArray();
            changed = session.handle(SignIn::parse(Protocol::parse(line)));
            break;
        }
        case 1:
        case 2: {
            const quint64 number = before ? before->number - (op == 2 ? 1 : 0) : lastNumber;
            answered = session.answer(number, {"alice", "made-up pass", "123456"});
            // Only the open question takes an answer.
            FUZZ_CHECK(answered == (before && before->number == number));
            changed = answered;
            break;
        }
        case 3:
            if (before) {
                const bool closes = session.cancel(before->number);
                FUZZ_CHECK(closes == (before->request.kind != Kind::Confirmation));
                changed = true;
            }
            break;
        case 4:
            changed = session.connected();
            FUZZ_CHECK(!session.question());
            break;
        case 5:
            changed = session.ended();
            FUZZ_CHECK(!session.question());
            break;
        }
        const auto after = session.question();
        // A change is told exactly when the open question is another (or none) than before.
        const bool different = before.has_value() != after.has_value() || (before && before->number != after->number);
        FUZZ_CHECK(changed == different);
        if (after) {
            // Numbers only grow, and a question asks for something to fill or to confirm.
            FUZZ_CHECK(after->number >= lastNumber);
            lastNumber = after->number;
            FUZZ_CHECK(after->request.kind != Kind::None && after->request.kind != Kind::Unsupported);
            FUZZ_CHECK(!after->text.isEmpty());
        }
        const QList<QByteArray> commands = session.takeCommands();
        for (const QByteArray& command : commands)
            checkCommand(command);
        // Answers go out only for what was asked: the user's, or a reconnection's from memory.
        if (op != 0 && !answered)
            FUZZ_CHECK(commands.isEmpty() || (op == 3 && before && before->request.kind == Kind::Confirmation));
    }
    return 0;
}
