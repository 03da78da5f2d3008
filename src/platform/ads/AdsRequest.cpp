/*
 * Fills the request held inside the builder, returning the builder for chaining; empty device
 * identifiers are dropped, repeated ones kept.
 */
#include "platform/ads/AdsRequest.hpp"

AdsRequest::Builder& AdsRequest::Builder::addTestDevice(std::string deviceId) {
    if (!deviceId.empty()) request_.testDevices_.push_back(std::move(deviceId));
    return *this;
}

AdsRequest::Builder& AdsRequest::Builder::tagForChildDirectedTreatment(bool childDirected) {
    request_.childDirected_ = childDirected;
    return *this;
}
