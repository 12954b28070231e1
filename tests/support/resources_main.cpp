// The main of the test programs that carry the client's resources: they name them
// as the client's entry does, then run their tests.
#include "res/program_resources.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    UseProgramResources();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
