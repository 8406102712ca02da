#include "server/publisher_service.h"

int main(int argc, char** argv) {
    return brevant::server::RunPublisher(argc, argv);
}
