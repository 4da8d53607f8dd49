// Entry point of the test programs that need no Qt.
#include "support/PrivateNetwork.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    EnterPrivateNetwork();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
