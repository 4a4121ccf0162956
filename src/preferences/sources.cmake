# Sources of preferences/, part of the domain layer (paths relative to src/).
target_sources(velmo_domain PRIVATE
    preferences/AppSettings.h preferences/AppSettings.cpp
)
