# Sources of rating/, part of velmo_core (paths relative to src/).
target_sources(velmo_core PRIVATE
    rating/ReviewRequest.h rating/ReviewRequest.cpp
    rating/RatingController.h rating/RatingController.cpp
)
target_include_directories(velmo_core PRIVATE rating)
