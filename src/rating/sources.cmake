# Sources of rating/, part of the domain layer (paths relative to src/).
target_sources(velmo_domain PRIVATE
    rating/RatingController.h rating/RatingController.cpp
    rating/ReviewRequest.h rating/ReviewRequest.cpp
)
