/*
 * Points the platform layer at the embedded resource table.
 */
#include "res/program_resources.h"

#include "res/resource_table.h"

void UseProgramResources() {
    port::res::UseResourceTable(th_embedded_resources);
}
