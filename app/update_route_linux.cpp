/*
 * The Linux edition always takes updates through the package manager.
 */
#include "app/update_route.h"

UpdateRoute EditionUpdateRoute() {
    return UpdateRoute::PackageManager;
}
