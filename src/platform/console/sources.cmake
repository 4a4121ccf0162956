target_sources(velmo_core PRIVATE
    platform/console/Console.h platform/console/Console.cpp
)
